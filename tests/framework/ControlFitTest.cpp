#include "framework/ControlFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>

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

// The design's font at 14 points: its alphabet a 609.81 pixels wide, the design's 385.06.
TEST(ControlFitTest, ALargerFontScalesTheDesignOnceKeepingNeighboursApart) {
  const ApplicationFont large(14);
  ASSERT_NEAR(ControlFit::Scale(), 609.81 / 385.06, 0.001);
  EXPECT_EQ(ControlFit::Unscaled(ControlFit::Scaled(465)), 465);
  DesignWindow design;
  ControlFit::ScaleWindow(design.window);
  EXPECT_EQ(design.window.size(), QSize(317, 127));
  EXPECT_EQ(design.window.minimumSize(), design.window.maximumSize()) << "a fixed window stays fixed";
  // Touching in the design, touching scaled; each as high as its text needs.
  EXPECT_EQ(design.label->geometry().right() + 1, design.box->geometry().left());
  EXPECT_GE(design.box->height(), design.box->sizeHint().height());
  EXPECT_GE(design.box->width(), design.box->sizeHint().width());
  // The panel scaled itself: the window moves it and leaves its size and its label alone.
  EXPECT_EQ(design.panel->geometry(), QRect(16, 63, 158, 48));
  EXPECT_EQ(design.inPanel->geometry().topLeft(), QPoint(0, 8));
  EXPECT_LE(design.inPanel->geometry().bottom(), design.panel->height());
}

// The scale follows what the letters take, not the line they sit on: Noto Sans at 9 points has a
// line of 17 pixels where DejaVu Sans has 14, for letters no wider and no taller.
TEST(ControlFitTest, TheScaleFollowsTheLettersOfTheFontNotItsLineHeight) {
  const int noto = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"));
  ASSERT_GE(noto, 0) << "Noto Sans is missing (scripts/install-deps.sh installs it)";
  struct Case {
    const char* family;
    int points;
    double scale;
  };
  const Case cases[] = {
      {"DejaVu Sans", 9, 1.0},   {"Noto Sans", 9, 1.0},     {"Noto Sans", 10, 1.021},
      {"DejaVu Sans", 18, 2.001}, {"Noto Sans", 18, 1.886},
  };
  const QFont kept = QApplication::font();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.points));
    QApplication::setFont(QFont(QString::fromLatin1(c.family), c.points));
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), QString::fromLatin1(c.family));
    EXPECT_NEAR(ControlFit::Scale(), c.scale, 0.005);
  }
  QApplication::setFont(kept);
  // The later tests of the run see the fonts of the test environment alone.
  QFontDatabase::removeApplicationFont(noto);
  EXPECT_EQ(ControlFit::Scale(), 1.0) << "measured again for the font given back";
}

}  // namespace
