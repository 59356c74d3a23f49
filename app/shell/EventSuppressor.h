#pragma once
// Tells a control's change handler whether the change came from the user or from the program:
// code that sets a control on the program's behalf suppresses the control around the change,
// and the handler does nothing while its control is suppressed. Suppressions nest.
#include <QMetaObject>

#include <unordered_map>

class QObject;

class EventSuppressor {
 public:
  EventSuppressor() = default;
  ~EventSuppressor();
  EventSuppressor(const EventSuppressor&) = delete;
  EventSuppressor& operator=(const EventSuppressor&) = delete;

  // Whether at least one suppression of this very object (not an equal one) is open.
  bool AreEventsSuppressed(const QObject* object) const;
  // Opens one suppression of the object's events.
  void Suppress(const QObject* object);
  // Closes one suppression; the object's events flow again when the last one is closed. An
  // object with none open is reported as a failed check and left alone.
  void Unsuppress(const QObject* object);

 private:
  struct Entry {
    int count = 0;
    // Drops the entry when the object is destroyed, so that a new object at the same address
    // does not start out suppressed.
    QMetaObject::Connection destroyedConnection;
  };
  void Remove(const QObject* object);

  std::unordered_map<const QObject*, Entry> mSuppressionDictionary;
};
