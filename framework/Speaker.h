#pragma once
// Speech: short spoken notices through the desktop's text-to-speech, with a silent stand-in.
#include "framework/Seam.h"

#include <QString>
#include <QStringList>

#include <memory>

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Hands the text over and returns at once. Without interrupt the text waits for what is being
  // spoken; with it, speech under way stops first. Where the machine has no speech, nothing
  // is heard.
  virtual void Speak(const QString& text, bool interrupt) = 0;
};

template <>
Speaker& Seam::RealService<Speaker>();

namespace Speech {

void Speak(const QString& text, bool interrupt = false);

}  // namespace Speech

// The real service, on Qt TextToSpeech; the engine is made on first use.
class TextToSpeechSpeaker : public Speaker {
 public:
  TextToSpeechSpeaker();
  ~TextToSpeechSpeaker() override;
  void Speak(const QString& text, bool interrupt) override;

 private:
  struct Engine;
  std::unique_ptr<Engine> mEngine;
};

// The test stand-in, installed while it exists: hears everything, says nothing.
class SilentSpeaker : public Speaker {
 public:
  void Speak(const QString& text, bool interrupt) override;
  const QStringList& Spoken() const { return mSpoken; }
  int Interruptions() const { return mInterruptions; }

 private:
  QStringList mSpoken;
  int mInterruptions = 0;
  Seam::StandIn<Speaker> mInstalled{*this};
};
