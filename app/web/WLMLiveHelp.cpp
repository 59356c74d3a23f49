/*
 * Tells the user what to do with a finished web export. The constructor keeps its own copy of the
 * export results, builds the controls and lets Event_Open put the folder and page names into the
 * instructions. The check box writes straight to a global preference, while the help button opens
 * a web page and leaves the window up.
 */
#include "web/WLMLiveHelp.h"

#include "framework/ControlFit.h"
#include "framework/Desktop.h"
#include "framework/Text.h"
#include "prefs/SettingsGlobals.h"
#include "shell/SupportSettings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

WLMLiveHelp::WLMLiveHelp(const WebExportResult& results, QWidget* parent)
    : QDialog(parent), mFlashExportResults(results) {
  setWindowTitle(QStringLiteral("Web Export Instructions"));
  setFixedSize(668, 187);
  setModal(true);

  mStepByStepText = new QLabel(this);
  mStepByStepText->setGeometry(22, 13, 626, 90);
  mStepByStepText->setWordWrap(true);
  mStepByStepText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // With plain text fixed, a "<" or "&" in a folder or page name shows as typed instead of being
  // read as markup.
  mStepByStepText->setTextFormat(Qt::PlainText);

  mCheckBox1 = new QCheckBox(QStringLiteral("Don't show this message again."), this);
  mCheckBox1->setGeometry(22, 115, 337, 20);

  mPushButton1 = new QPushButton(QStringLiteral("OK"), this);
  mPushButton1->setGeometry(568, 147, 80, 20);
  mPushButton1->setDefault(true);

  mPushButton2 = new QPushButton(QStringLiteral("More Help..."), this);
  mPushButton2->setGeometry(22, 147, 104, 20);

  setTabOrder(mCheckBox1, mPushButton1);
  setTabOrder(mPushButton1, mPushButton2);

  connect(mCheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1_Action(); });
  connect(mPushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(mPushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
  Event_Open();
  ControlFit::ScaleWindow(*this);
}

QUrl WLMLiveHelp::HelpPageUrl() {
  return QUrl(QStringLiteral("https://") + Globals::gHelpWebHost +
              QStringLiteral("/wordloom/help/topics/export_web.html"));
}

void WLMLiveHelp::Event_Open() {
  QString text = QStringLiteral(
      "Wordloom just created a new folder called \"<FOLDER_NAME>\" which contains everything you "
      "need to get your puzzle on the web.\r"
      "1. Copy this folder to your website.\r"
      "2. Add a link from a pre-existing page on your website to the file named \"<HTML_FILE>\".");
  // Only the last part of the path is shown: "/sites/My Puzzle" gives "My Puzzle". A result
  // without this key gives an empty name, not an error.
  const QString folderName = QFileInfo(mFlashExportResults.value(QStringLiteral("folder")).toString()).fileName();
  const QString pageName = mFlashExportResults.value(QStringLiteral("htmlFileName")).toString();
  text.replace(QStringLiteral("<FOLDER_NAME>"), Text::Isolated(folderName));
  text.replace(QStringLiteral("<HTML_FILE>"), Text::Isolated(pageName));
  // The label breaks lines at line feeds.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  mStepByStepText->setText(text);
}

void WLMLiveHelp::CheckBox1_Action() {
  // Stored at each toggle, not at OK, so the choice holds however the window is closed, and
  // unticking takes it back.
  Globals::gHideWebExportHelpDialog = mCheckBox1->isChecked();
}

void WLMLiveHelp::PushButton1_Action() {
  accept();
}

void WLMLiveHelp::PushButton2_Action() {
  Desktop::OpenUrl(HelpPageUrl());
}
