// Test entry point: every test program runs inside a QApplication so that widgets, fonts,
// timers and the cooperative scheduler behave as in the program.
#include "framework/DocumentFonts.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef WL_TEST_SCALE_FACTOR
  // A program of tests on a screen at that scale: Qt reads it once, as the application starts.
  qputenv("QT_SCALE_FACTOR", WL_TEST_SCALE_FACTOR);
#endif
  UseTheTestEnvironment();
  QApplication app(argc, argv);
  DocumentFonts::UseMetricTwins();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
