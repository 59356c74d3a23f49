// Test entry point: every test program runs inside a QApplication so that widgets, fonts,
// timers and the cooperative scheduler behave as in the program.
#include "framework/DocumentFonts.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  UseTheTestEnvironment();
  QApplication app(argc, argv);
  DocumentFonts::UseMetricTwins();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
