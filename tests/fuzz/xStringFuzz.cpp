// xString clustering: answers and clues typed or imported by the user become clusters.
#include "FuzzSupport.h"
#include "core/xString.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    QFile table(QStringLiteral(WL_RESOURCES_DIR "/CombiningCodePoints.txt"));
    xString::InitCombiningMarks(table.open(QIODevice::ReadOnly) ? table.readAll() : "769\r776\r", true);
    return true;
  }();
  (void)ready;
  // The text, and after the first NUL a pattern to search it for.
  const QByteArray bytes = Fuzz::Bytes(data, size);
  const qsizetype split = bytes.indexOf('\0');
  const QString text = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
  const QString patternText = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));

  const xString clusters(text);
  QString joined;
  for (int i = 1; i <= clusters.Len(); ++i) joined += clusters.El(i);
  // Clustering keeps every character but the NULs, in order.
  if (joined != clusters.ToText() || xString(joined).Len() != clusters.Len()) __builtin_trap();
  const xString reversed = clusters.Reverse();
  if (reversed.Len() != clusters.Len() || reversed.Reverse().Compare(clusters) != 0) __builtin_trap();
  clusters.Scramble();
  clusters.Compare(text);
  const xString pattern(patternText);
  if (!pattern.IsEmpty()) {
    for (int found : clusters.xInStr0All(pattern)) {
      if (found < 0 || found + pattern.Len() > clusters.Len()) __builtin_trap();
    }
    clusters.xInStr0(pattern, 0);
  }
  xString both = clusters;
  both.Append(pattern);
  both.Compare(clusters);
  return 0;
}
