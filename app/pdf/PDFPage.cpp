/*
 * Assembles one page of the document and writes its dictionary, while edits to the drawn content
 * go straight to the contents object. For each writing, AddMySelf collects the fonts, then lists
 * the resources (with their fonts ahead of them), the contents and the page. PDFCode relies on
 * that order, as it finds the other two by counting back from its own number.
 */
#include "pdf/PDFPage.h"

#include "pdf/PDFGlobals.h"
#include "pdf/PDFPageContents.h"
#include "pdf/PDFPageResources.h"
#include "framework/CooperativeThread.h"

using PDFGlobals::Line;

PDFPage::PDFPage(qint32 contentLeft, qint32 contentTop, qint32 contentWidth,
                 qint32 contentHeight, qint32 width, qint32 height)
    : Width(width),
      Height(height),
      mContentLeft(contentLeft),
      mContentTop(contentTop),
      mContentWidth(contentWidth),
      mContentHeight(contentHeight),
      mContents(std::make_shared<PDFPageContents>()),
      mResources(std::make_shared<PDFPageResources>()) {}

PDFPage::~PDFPage() = default;

void PDFPage::Append(std::shared_ptr<PDFPageContentObject> object) {
  mContents->Append(std::move(object));
}

void PDFPage::Insert(qint32 index, std::shared_ptr<PDFPageContentObject> object) {
  mContents->Insert(index, std::move(object));
}

void PDFPage::Remove(const std::shared_ptr<PDFPageContentObject>& object) {
  mContents->Remove(object);
}

void PDFPage::Remove(qint32 index) { mContents->Remove(index); }

qint32 PDFPage::Count() const { return mContents->Count(); }

std::shared_ptr<PDFPageContentObject> PDFPage::Item(qint32 index) const {
  return mContents->Item(index);
}

void PDFPage::ColorSpace(const QString& value) {
  for (qint32 i = 0; i < Count(); ++i) {
    Item(i)->ColorSpace(value);
    Threads::Yield();
  }
}

void PDFPage::FontFlags(const QString& fontName, bool bold, bool italic, qint32 flags) {
  mFontFlags.insert(PDFGlobals::FontNameForFlagDict(fontName, bold, italic), flags);
}

// The 32 answers callers only: PDFText looks its key up with contains, so a font without an
// override keeps its own Flags.
qint32 PDFPage::FontFlags(const QString& fontName, bool bold, bool italic) const {
  return mFontFlags.value(PDFGlobals::FontNameForFlagDict(fontName, bold, italic), 32);
}

void PDFPage::AddFontsToResources() {
  // Each writing of the file collects the fonts anew; a font left from an earlier writing would
  // stand twice in the resources.
  while (mResources->FontCount() > 0) mResources->RemoveFont(0);
  PDFFontDictionary fonts;
  // Collecting also makes each text choose its font; a PDFText that has not been through this
  // writes nothing.
  mContents->AddFontsToDictionary(fonts, mFontFlags);
  for (const auto& [name, font] : fonts) {
    mResources->AddFont(font);
    Threads::Yield();
  }
}

void PDFPage::AddMySelf(PDFObjectList& objects) {
  AddFontsToResources();
  mResources->AddMySelf(objects);
  // The contents copy the height and content box here, so a later change to them needs another
  // AddMySelf.
  mContents->GetInfoFromPage(*this);
  objects.push_back(mContents);
  // Needs a page owned by a shared_ptr; otherwise shared_from_this throws std::bad_weak_ptr.
  objects.push_back(shared_from_this());
}

QByteArray PDFPage::PDFCode(qint32 objectNumber, qint32) {
  QByteArray text = PDFGlobals::ObjectLine(objectNumber);
  text += Line("<<");
  text += Line("/Type /Page");
  // The parent's number is fixed, so the page tree has to be object 2 of the file.
  text += Line("/Parent 2 0 R");
  text += Line("/MediaBox [ 0 0 " + QByteArray::number(Width) + ' ' + QByteArray::number(Height) +
               " ]");
  // A page numbered 8 refers to resources 6 and contents 7.
  text += Line("/Resources " + PDFGlobals::Reference(objectNumber - 2));
  text += Line("/Contents " + PDFGlobals::Reference(objectNumber - 1));
  text += Line(">>");
  text += Line("endobj");
  return text;
}
