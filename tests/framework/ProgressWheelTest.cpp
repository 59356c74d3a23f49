/*
 * Drives a progress wheel by hand and compares its drawn frames: its timer runs only between show
 * and hide, and a full turn restores the first picture.
 */
#include "framework/ProgressWheel.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ProgressWheelTest, TurnsWhileShownAndEachStepLooksDifferent) {
  ProgressWheel wheel;
  wheel.resize(16, 16);
  EXPECT_FALSE(wheel.StepTimer().isActive());
  wheel.show();
  EXPECT_TRUE(wheel.StepTimer().isActive());

  const QImage before = wheel.grab().toImage();
  wheel.Step();
  EXPECT_EQ(wheel.Phase(), 1);
  EXPECT_NE(wheel.grab().toImage(), before);
  // A whole turn brings the wheel back to where it started.
  for (int step = 1; step < ProgressWheel::kSpokes; ++step) wheel.Step();
  // With the step above, the loop's kSpokes - 1 steps make kSpokes in all.
  EXPECT_EQ(wheel.Phase(), 0);
  EXPECT_EQ(wheel.grab().toImage(), before);

  wheel.hide();
  EXPECT_FALSE(wheel.StepTimer().isActive());
}

}  // namespace
