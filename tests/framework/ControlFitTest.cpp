#include "framework/ControlFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The application's font for one test, given back at its end.
class ApplicationFont {
 public:
  explicit ApplicationFont(int points) : mKept(QApplication::font()) {
    QFont font = mKept;
    font.setPointSize(points);
    QApplication::setFont(font);
  }
  ~ApplicationFont() { QApplication::setFont(mKept); }
  ApplicationFont(const ApplicationFont&) = delete;
  ApplicationFont& operator=(const ApplicationFont&) = delete;

 private:
  QFont mKept;
};

// A window as the fixed-geometry windows are built: a label and a check box side by side on one
// row, touching, and a panel that scaled itself placed in it.
struct DesignWindow {
  QWidget window;
  QLabel* label = new QLabel(QStringLiteral("Size:"), &window);
  QCheckBox* box = new QCheckBox(QStringLiteral("Bold"), &window);
  QWidget* panel = new QWidget(&window);
  QLabel* inPanel = new QLabel(QStringLiteral("Color"), panel);
  DesignWindow() {
    window.setFixedSize(200, 80);
    label->setGeometry(10, 10, 50, 20);
    box->setGeometry(60, 10, 80, 20);
    panel->setFixedSize(100, 30);
    inPanel->setGeometry(0, 5, 90, 20);
    ControlFit::ScaleWindow(*panel);
    panel->move(10, 40);
  }
};

TEST(ControlFitTest, AtTheDesignsFontTheDesignStays) {
  ASSERT_EQ(ControlFit::Scale(), 1.0) << "the test run's font is the design's";
  DesignWindow design;
  ControlFit::ScaleWindow(design.window);
  EXPECT_EQ(design.window.size(), QSize(200, 80));
  EXPECT_EQ(design.label->geometry(), QRect(10, 10, 50, 20));
  EXPECT_EQ(design.box->geometry(), QRect(60, 10, 80, 20));
  EXPECT_EQ(design.panel->geometry(), QRect(10, 40, 100, 30));
  EXPECT_EQ(design.inPanel->geometry(), QRect(0, 5, 90, 20));
}

// A 14-point font's line is 22 pixels, the design's 14.
TEST(ControlFitTest, ALargerFontScalesTheDesignOnceKeepingNeighboursApart) {
  const ApplicationFont large(14);
  const double scale = 22.0 / 14.0;
  ASSERT_DOUBLE_EQ(ControlFit::Scale(), scale);
  EXPECT_EQ(ControlFit::Unscaled(ControlFit::Scaled(465)), 465);
  DesignWindow design;
  ControlFit::ScaleWindow(design.window);
  EXPECT_EQ(design.window.size(), QSize(314, 126));
  EXPECT_EQ(design.window.minimumSize(), design.window.maximumSize()) << "a fixed window stays fixed";
  // Touching in the design, touching scaled; each as high as its text needs.
  EXPECT_EQ(design.label->geometry().right() + 1, design.box->geometry().left());
  EXPECT_GE(design.box->height(), design.box->sizeHint().height());
  EXPECT_GE(design.box->width(), design.box->sizeHint().width());
  // The panel scaled itself: the window moves it and leaves its size and its label alone.
  EXPECT_EQ(design.panel->geometry(), QRect(16, 63, 157, 47));
  EXPECT_EQ(design.inPanel->geometry().topLeft(), QPoint(0, 8));
  EXPECT_LE(design.inPanel->geometry().bottom(), design.panel->height());
}

}  // namespace
