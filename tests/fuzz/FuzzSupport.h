#pragma once
// What every fuzz target shares: the one application the readers' Qt classes need, on the
// offscreen platform, made on the first input and kept for the life of the process.
#include <QApplication>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

inline void EnsureApplication() {
  static QApplication* application = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "wordloom-fuzz";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)application;
}

// The input as bytes; the fuzzer's buffer is not copied.
inline QByteArray Bytes(const uint8_t* data, size_t size) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace Fuzz
