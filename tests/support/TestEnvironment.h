#pragma once
// What the test programs take from the machine is pinned, so a case gives the same answer on
// every machine. Fonts: fontconfig reads the configuration the build made from
// tests/support/fonts.conf.in, which sees only the project's own fonts. Paper: new documents
// start on US Letter, as the session's paper name, whatever the machine's printer, papersize
// file or locale say. Called before the application object exists: fontconfig reads its
// configuration once, at the first font looked up.
#include <QByteArray>
#include <QtGlobal>

inline void UseTheTestEnvironment() {
  qputenv("FONTCONFIG_FILE", QByteArray(WL_TEST_FONTS_CONF));
  qputenv("PAPERSIZE", QByteArray("letter"));
}
