#pragma once
// Holds one suppression of a control's change events for as long as it lives: code that sets a
// control on the program's behalf suppresses it this way, so that an exception thrown while the
// control is set can never leave it deaf to the user.
class QObject;

template <class Suppressor>
class SuppressedEvents {
 public:
  SuppressedEvents(Suppressor& suppressor, const QObject* control) : mSuppressor(suppressor), mControl(control) {
    mSuppressor.Suppress(mControl);
  }
  ~SuppressedEvents() { mSuppressor.Unsuppress(mControl); }
  SuppressedEvents(const SuppressedEvents&) = delete;
  SuppressedEvents& operator=(const SuppressedEvents&) = delete;

 private:
  Suppressor& mSuppressor;
  const QObject* mControl;
};
