/*
 * Puts language sets straight into the global lists, turns sets into text through the real
 * Prefs::SaveLangItem, and redirects the configuration folder through an environment variable for
 * as long as one object lives.
 */
#include "PrefsTestSupport.h"

#include "core/UberMemoryBlock.h"

#include <QDir>

namespace PrefsTest {

std::shared_ptr<LangItem> MakeSet(const QString& xmlLangName, const QString& langName) {
  auto set = std::make_shared<LangItem>();
  set->xmlLangName = xmlLangName;
  set->langName = langName;
  return set;
}

std::shared_ptr<LangItem> AddVisible(const QString& xmlLangName, const QString& langName) {
  auto set = MakeSet(xmlLangName, langName);
  Prefs::gLangSet.push_back(set);
  return set;
}

namespace {
QStringList NamesOf(const LangItemList& list) {
  QStringList names;
  for (const auto& set : list) names << set->langName;
  return names;
}
}  // namespace

QStringList VisibleNames() { return NamesOf(Prefs::gLangSet); }
QStringList HiddenNames() { return NamesOf(Prefs::gHiddenLangSet); }

QByteArray BlockText(const LangItem& set, bool hidden) {
  UberMemoryBlock block;
  Prefs::SaveLangItem(block, set, hidden);
  return block.StringValue().toUtf8();
}

QByteArray BlockContent(const QByteArray& block) {
  const QByteArray start = "<LangSet>";
  // Cuts from behind the first start tag to the last end tag. For <LangSet>ab</LangSet> the
  // content starts at 9, the end tag at 11, and two bytes remain.
  const qsizetype from = block.indexOf(start) + start.size();
  return block.mid(from, block.lastIndexOf("</LangSet>") - from);
}

PrivateConfigFolder::PrivateConfigFolder()
    : mPrevious(qgetenv("XDG_CONFIG_HOME")), mHadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
  if (!mDir.isValid()) throw std::runtime_error("no temporary folder");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(mDir.path()));
}

PrivateConfigFolder::~PrivateConfigFolder() {
  // A variable that was not set and one that was empty both read as empty bytes, so the flag
  // decides whether to restore or remove it.
  if (mHadPrevious) {
    qputenv("XDG_CONFIG_HOME", mPrevious);
  } else {
    qunsetenv("XDG_CONFIG_HOME");
  }
}

QString PrivateConfigFolder::PrefsFilePath() const {
  return QDir(mDir.path()).filePath(QStringLiteral("Wordloom Prefs Folder/preferences"));
}

}  // namespace PrefsTest
