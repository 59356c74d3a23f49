#pragma once
// Finding the installed face of a family in a given style, for the name under which a PDF file
// refers to it.
#include <QString>

#include <memory>
#include <optional>

class FontFaceLookup {
 public:
  virtual ~FontFaceLookup() = default;
  // The PostScript name of the installed face of exactly this family with exactly these styles;
  // none when no such face is installed (a substitute of another family or style never counts).
  virtual std::optional<QString> FindPostScriptName(const QString& family, bool bold,
                                                    bool italic) const = 0;
};

// The system's font configuration (fontconfig).
class FontconfigFaceLookup : public FontFaceLookup {
 public:
  std::optional<QString> FindPostScriptName(const QString& family, bool bold,
                                            bool italic) const override;
};

// An installed font file of the family and style (a style name such as "Bold Italic") whose
// outlines are TrueType or CFF, with the face's index in the file; none when only other formats
// (Type 1) are installed.
struct FontFileFace {
  QString path;
  int index = 0;
};
std::optional<FontFileFace> FindOutlineFontFile(const QString& family, const QString& style);

// The lookup new PDF fonts use unless they are given another.
std::shared_ptr<const FontFaceLookup> DefaultFontFaceLookup();
