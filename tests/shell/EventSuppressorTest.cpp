/*
 * Checks a count of suppressions kept for each control, which change handlers consult to tell the
 * program's changes from the user's. Every Suppress needs its own Unsuppress, and the control is
 * free once the count is back at zero. SuppressedEvents ties such a pair to a scope. Controls are
 * known by address, so a destroyed one must lose its count, or a new object at that address would
 * start out suppressed.
 */
#include "shell/EventSuppressor.h"

#include "core/SuppressedEvents.h"
#include "tests/support/RecordingErrorBox.h"

#include <QCheckBox>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

TEST(EventSuppressorTest, SuppressionsNestAndTheLastUnsuppressFreesTheControl) {
  EventSuppressor suppressor;
  QCheckBox box;
  EXPECT_FALSE(suppressor.AreEventsSuppressed(&box));
  suppressor.Suppress(&box);
  suppressor.Suppress(&box);
  suppressor.Unsuppress(&box);
  EXPECT_TRUE(suppressor.AreEventsSuppressed(&box));
  suppressor.Unsuppress(&box);
  EXPECT_FALSE(suppressor.AreEventsSuppressed(&box));
}

TEST(EventSuppressorTest, UnsuppressWithoutSuppressionReportsOnceAndChangesNothing) {
  RecordingErrorBox errors;
  EventSuppressor suppressor;
  QCheckBox box;
  suppressor.Unsuppress(&box);
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].endsWith("Failed Assertion: \nES-US-NO-KEY"));
  EXPECT_FALSE(suppressor.AreEventsSuppressed(&box));

  // A later suppression starts again at one: one Unsuppress frees the control.
  suppressor.Suppress(&box);
  suppressor.Unsuppress(&box);
  EXPECT_FALSE(suppressor.AreEventsSuppressed(&box));
  // The count is at zero again, so this call has no partner and makes the second report.
  suppressor.Unsuppress(&box);
  EXPECT_EQ(errors.messages.size(), 2);
}

TEST(EventSuppressorTest, ControlsAreToldApartByIdentityNotByValue) {
  EventSuppressor suppressor;
  QCheckBox first("Same");
  QCheckBox second("Same");
  suppressor.Suppress(&first);
  EXPECT_TRUE(suppressor.AreEventsSuppressed(&first));
  EXPECT_FALSE(suppressor.AreEventsSuppressed(&second));
}

TEST(EventSuppressorTest, ProgramChangeMakesNoActionAndTheUsersChangeMakesOne) {
  EventSuppressor suppressor;
  QCheckBox box;
  int actions = 0;
  QObject::connect(&box, &QCheckBox::toggled, [&] {
    // The suppressor doesn't block the signal: toggled still arrives, and the handler has to ask.
    if (suppressor.AreEventsSuppressed(&box)) return;
    ++actions;
  });

  suppressor.Suppress(&box);
  box.setChecked(true);
  suppressor.Unsuppress(&box);
  EXPECT_EQ(actions, 0);
  EXPECT_TRUE(box.isChecked());

  box.click();
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(box.isChecked());
}

TEST(EventSuppressorTest, AGuardedSuppressionEndsEvenWhenTheChangeThrows) {
  EventSuppressor suppressor;
  QCheckBox box;
  try {
    SuppressedEvents outer(suppressor, &box);
    SuppressedEvents inner(suppressor, &box);
    EXPECT_TRUE(suppressor.AreEventsSuppressed(&box));
    // Unwinding destroys inner and then outer, each taking back one of the two suppressions.
    throw std::runtime_error("the change failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(suppressor.AreEventsSuppressed(&box));
}

TEST(EventSuppressorTest, DestroyedControlLeavesNoEntryBehind) {
  EventSuppressor suppressor;
  auto box = std::make_unique<QCheckBox>();
  // Kept as a bare key for the lookup after reset(); it must not be dereferenced from then on.
  const QObject* address = box.get();
  suppressor.Suppress(address);
  box.reset();
  EXPECT_FALSE(suppressor.AreEventsSuppressed(address));
}

}  // namespace
