#pragma once
// An ordered list of page content with a translation and a scale; itself page content, so
// groups nest. Members measure their coordinates from the group's top-left corner, y downward.
#include "pdf/PDFObject.h"

class PDFContentGroup : public PDFPageContentObject {
 public:
  // Refuses (std::invalid_argument) a member that is this group or holds it, directly or
  // through nested groups: a group inside itself would never finish writing.
  void Append(std::shared_ptr<PDFPageContentObject> object);
  // 0-based; an index equal to Count appends; beyond that std::out_of_range.
  void Insert(qint32 index, std::shared_ptr<PDFPageContentObject> object);
  // Removes every entry that is this very object.
  void Remove(const std::shared_ptr<PDFPageContentObject>& object);
  void Remove(qint32 index);
  qint32 Count() const;
  std::shared_ptr<PDFPageContentObject> Item(qint32 index) const;

  // Empty without members; otherwise the members inside "q" ... "Q" after the translation to
  // (Left, baseHeight - Top) and, when a scale is not 1, the scale.
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
  void AppendPDFCode(PDFOutput& out, qint32 objectNumber, qint32 baseHeight) override;
  void AddFontsToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) override;
  // A group has no colour space of its own: reading gives empty text, writing reaches every
  // member.
  QString ColorSpace() const override;
  void ColorSpace(const QString& value) override;

  double Left = 0;
  double Top = 0;
  double ScaleY = 1;
  double ScaleX = 1;

 private:
  bool HoldsOrIs(const PDFPageContentObject* object) const;
  void RefuseCycle(const std::shared_ptr<PDFPageContentObject>& object) const;

  PDFContentList mObjects;
};
