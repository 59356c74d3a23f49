/*
 * Keeps an ordered list of page content objects and writes them inside one saved graphics state,
 * shifted and scaled as a unit. Append and Insert refuse a member that would make groups nest in a
 * circle, because writing, font collection and the nesting search itself recurse through the
 * members and would never end.
 */
#include "pdf/PDFContentGroup.h"

#include "pdf/PDFGlobals.h"

#include "framework/CooperativeThread.h"

#include <algorithm>
#include <stdexcept>

using PDFGlobals::FormatDecimal;
using PDFGlobals::Line;

bool PDFContentGroup::HoldsOrIs(const PDFPageContentObject* object) const {
  if (object == this) return true;
  return std::any_of(mObjects.begin(), mObjects.end(), [object](const auto& member) {
    const auto* group = dynamic_cast<const PDFContentGroup*>(member.get());
    return group && group->HoldsOrIs(object);
  });
}

// The search runs inside the new member, looking for this group: with A already in B, adding B to
// A finds A and throws before the list changes.
void PDFContentGroup::RefuseCycle(const std::shared_ptr<PDFPageContentObject>& object) const {
  const auto* group = dynamic_cast<const PDFContentGroup*>(object.get());
  if (group && group->HoldsOrIs(this)) {
    throw std::invalid_argument("a content group cannot hold itself");
  }
}

void PDFContentGroup::Append(std::shared_ptr<PDFPageContentObject> object) {
  RefuseCycle(object);
  mObjects.push_back(std::move(object));
}

void PDFContentGroup::Insert(qint32 index, std::shared_ptr<PDFPageContentObject> object) {
  // An index equal to Count is allowed and appends.
  if (index < 0 || index > Count()) throw std::out_of_range("content index out of range");
  RefuseCycle(object);
  mObjects.insert(mObjects.begin() + index, std::move(object));
}

void PDFContentGroup::Remove(const std::shared_ptr<PDFPageContentObject>& object) {
  // Erasing invalidates the iterator, so each round searches again from the start. An object added
  // twice is removed in both places, and an absent one is no error.
  for (auto found = std::find(mObjects.begin(), mObjects.end(), object); found != mObjects.end();
       found = std::find(mObjects.begin(), mObjects.end(), object)) {
    Remove(qint32(found - mObjects.begin()));
  }
}

void PDFContentGroup::Remove(qint32 index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("content index out of range");
  mObjects.erase(mObjects.begin() + index);
}

qint32 PDFContentGroup::Count() const { return qint32(mObjects.size()); }

std::shared_ptr<PDFPageContentObject> PDFContentGroup::Item(qint32 index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("content index out of range");
  return mObjects[size_t(index)];
}

QByteArray PDFContentGroup::PDFCode(qint32 objectNumber, qint32 baseHeight) {
  PDFOutput text;
  AppendPDFCode(text, objectNumber, baseHeight);
  return text.TakeBytes();
}

void PDFContentGroup::AppendPDFCode(PDFOutput& text, qint32, qint32 baseHeight) {
  if (mObjects.empty()) return;
  text += Line("q");
  // PDF's y axis points up, so Top is taken down from baseHeight: 800 with a Top of 100 puts the
  // origin at y 700.
  text += Line("1 0 0 1 " + FormatDecimal(Left) + ' ' + FormatDecimal(baseHeight - Top) + " cm");
  // Written after the shift, the scale acts on the members' coordinates but not on Left and Top.
  if (ScaleX != 1 || ScaleY != 1) {
    text += Line(FormatDecimal(ScaleX) + " 0 0 " + FormatDecimal(ScaleY) + " 0 0 cm");
  }
  // A page of a million cells is written in turns.
  for (const auto& member : mObjects) {
    // The origin has already moved, so members get a base height of 0: a nested group with Top 20
    // shifts to y -20 from here.
    member->AppendPDFCode(text, 0, 0);
    Threads::Yield();
  }
  text += Line("Q");
}

void PDFContentGroup::AddFontsToDictionary(PDFFontDictionary& fonts,
                                           const PDFFontFlagDictionary& flags) {
  for (const auto& member : mObjects) member->AddFontsToDictionary(fonts, flags);
}

QString PDFContentGroup::ColorSpace() const { return {}; }

// Reaches only the members present now; one added later keeps its own colour space.
void PDFContentGroup::ColorSpace(const QString& value) {
  for (const auto& member : mObjects) member->ColorSpace(value);
}
