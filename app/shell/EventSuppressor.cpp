/*
 * Keeps a count of open suppressions per object address; an object is suppressed exactly as long
 * as it has an entry. Suppress creates the entry, and Remove erases it when Unsuppress closes the
 * last suppression or the object is destroyed.
 */
#include "shell/EventSuppressor.h"

#include "core/Assertions.h"

#include <QObject>

EventSuppressor::~EventSuppressor() {
  // The connected lambdas capture this suppressor, so none may outlive it.
  for (auto& [object, entry] : mSuppressionDictionary) QObject::disconnect(entry.destroyedConnection);
}

bool EventSuppressor::AreEventsSuppressed(const QObject* object) const {
  return mSuppressionDictionary.contains(object);
}

void EventSuppressor::Suppress(const QObject* object) {
  auto [position, added] = mSuppressionDictionary.try_emplace(object);
  Entry& entry = position->second;
  entry.count += 1;
  // Only the first suppression connects, giving one connection per entry; null is counted too but
  // has no signal to watch.
  if (added && object) {
    entry.destroyedConnection = QObject::connect(object, &QObject::destroyed,
                                                 [this, object] { Remove(object); });
  }
}

void EventSuppressor::Unsuppress(const QObject* object) {
  const auto position = mSuppressionDictionary.find(object);
  if (!Globals::Assert(position != mSuppressionDictionary.end(), QStringLiteral("ES-US-NO-KEY")))
    return;
  Entry& entry = position->second;
  Globals::Assert(entry.count > 0, QStringLiteral("ES-US-COUNT"));
  entry.count -= 1;
  if (entry.count <= 0) Remove(object);
}

void EventSuppressor::Remove(const QObject* object) {
  const auto position = mSuppressionDictionary.find(object);
  if (position == mSuppressionDictionary.end()) return;
  QObject::disconnect(position->second.destroyedConnection);
  mSuppressionDictionary.erase(position);
}
