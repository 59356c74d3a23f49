/*
 * Prints Qt strings and string lists in quotes through PrintTo overloads, which GoogleTest calls
 * when an expectation fails.
 */
#pragma once
// Readable test failure messages for Qt texts.
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
  *os << '{';
  for (const QString& text : texts) *os << '"' << text.toStdString() << "\" ";
  *os << '}';
}
