#include "framework/Speaker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextToSpeech>

#include <deque>

// QTextToSpeech::say interrupts whatever is being spoken, so texts that must wait are queued here
// and handed over one by one as the engine becomes ready again.
// The engine belongs to the application object, so it goes before the application does.
struct TextToSpeechSpeaker::Engine {
  QPointer<QTextToSpeech> speech = new QTextToSpeech(QCoreApplication::instance());
  std::deque<QString> waiting;

  Engine() {
    QObject::connect(speech, &QTextToSpeech::stateChanged, speech, [this](QTextToSpeech::State state) {
      if (state == QTextToSpeech::Ready) SayNext();
    });
  }

  bool Usable() const { return speech && speech->state() != QTextToSpeech::Error; }

  void SayNext() {
    if (!Usable() || waiting.empty() || speech->state() == QTextToSpeech::Speaking) return;
    const QString text = waiting.front();
    waiting.pop_front();
    speech->say(text);
  }
};

TextToSpeechSpeaker::TextToSpeechSpeaker() = default;
TextToSpeechSpeaker::~TextToSpeechSpeaker() = default;

void TextToSpeechSpeaker::Speak(const QString& text, bool interrupt) {
  if (!QCoreApplication::instance()) return;
  if (!mEngine) mEngine = std::make_unique<Engine>();
  if (!mEngine->Usable()) return;
  if (interrupt) {
    mEngine->waiting.clear();
    mEngine->speech->stop();
  }
  mEngine->waiting.push_back(text);
  mEngine->SayNext();
}

void SilentSpeaker::Speak(const QString& text, bool interrupt) {
  mSpoken.append(text);
  if (interrupt) ++mInterruptions;
}

template <>
Speaker& Seam::RealService<Speaker>() {
  static TextToSpeechSpeaker speaker;
  return speaker;
}

namespace Speech {

void Speak(const QString& text, bool interrupt) { Seam::Current<Speaker>().Speak(text, interrupt); }

}  // namespace Speech
