/*
 * Lists the installed faces of a family through fontconfig and picks one, either by weight and
 * slant for its PostScript name or by style name for its file. Both searches build a request
 * pattern, name the properties they will read and check the family again on each listed face. The
 * fontconfig objects they create belong to unique_ptrs with matching destroy functions, so every
 * early return releases them.
 */
#include "pdf/FontFaceLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <limits>

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The getter writes the value only on success, so a face that lacks the property, or holds it as
// another type such as a range, yields the fallback.
int IntegerOf(FcPattern* face, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(face, object, 0, &value);
  return value;
}

// A family of the face equals the asked one; fontconfig lists several for some faces.
bool FaceHasFamily(FcPattern* face, const QString& family) {
  FcChar8* value = nullptr;
  // Walks the face's family names until the getter reports that there is none at the index.
  for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (QString::fromUtf8(reinterpret_cast<const char*>(value))
            .compare(family, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The installed faces themselves are listed, not a best match: a match may be another family
// standing in, or a regular face that fontconfig would embolden or slant on the fly.
std::optional<QString> FontconfigFaceLookup::FindPostScriptName(const QString& family, bool bold,
                                                                bool italic) const {
  if (family.isEmpty()) return std::nullopt;
  std::unique_ptr<FcPattern, PatternDeleter> request(FcPatternCreate());
  const QByteArray familyBytes = family.toUtf8();
  FcPatternAddString(request.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(familyBytes.constData()));
  // Listed faces carry only the properties named here, so anything read in the loop below must be
  // in this set.
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_POSTSCRIPT_NAME, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> faces(
      FcFontList(nullptr, request.get(), objects.get()));
  if (!faces) return std::nullopt;

  // Of the faces with the asked styles, the one nearest the plain weight of its style and the
  // normal width.
  const int wantedWeight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  std::optional<QString> best;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < faces->nfont; ++i) {
    FcPattern* face = faces->fonts[i];
    const int weight = IntegerOf(face, FC_WEIGHT, FC_WEIGHT_REGULAR);
    // Demibold and heavier count as bold, so a demibold face can answer a bold request but never a
    // regular one.
    const bool faceBold = weight >= FC_WEIGHT_DEMIBOLD;
    const bool faceItalic = IntegerOf(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    FcChar8* postScriptName = nullptr;
    if (faceBold != bold || faceItalic != italic || !FaceHasFamily(face, family) ||
        FcPatternGetString(face, FC_POSTSCRIPT_NAME, 0, &postScriptName) != FcResultMatch) {
      continue;
    }
    // The factor lets weight outrank width. For a bold request (200), a demibold face (180) of
    // normal width scores 20000, while a bold face of width 75 scores 25 and wins.
    const int distance = std::abs(weight - wantedWeight) * 1000 +
                         std::abs(IntegerOf(face, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(postScriptName));
    // Strictly less, so on a tie the face listed first stays.
    if (!name.isEmpty() && distance < bestDistance) {
      bestDistance = distance;
      best = name;
    }
  }
  return best;
}

std::optional<FontFileFace> FindOutlineFontFile(const QString& family, const QString& style) {
  if (family.isEmpty()) return std::nullopt;
  std::unique_ptr<FcPattern, PatternDeleter> request(FcPatternCreate());
  const QByteArray familyBytes = family.toUtf8();
  const QByteArray styleBytes = style.toUtf8();
  FcPatternAddString(request.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(familyBytes.constData()));
  // Without a style the request names the family alone, and a face of any style may be returned.
  if (!style.isEmpty()) {
    FcPatternAddString(request.get(), FC_STYLE,
                       reinterpret_cast<const FcChar8*>(styleBytes.constData()));
  }
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> faces(
      FcFontList(nullptr, request.get(), objects.get()));
  if (!faces) return std::nullopt;
  for (int i = 0; i < faces->nfont; ++i) {
    FcPattern* face = faces->fonts[i];
    FcChar8* format = nullptr;
    FcChar8* file = nullptr;
    if (!FaceHasFamily(face, family) ||
        FcPatternGetString(face, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch) {
      continue;
    }
    const QByteArray formatName(reinterpret_cast<const char*>(format));
    if (formatName != "TrueType" && formatName != "CFF") continue;
    // The first face in an accepted format wins. The file name points into the face's pattern,
    // which is freed on return, so it is copied into a QString here.
    return FontFileFace{QString::fromUtf8(reinterpret_cast<const char*>(file)),
                        IntegerOf(face, FC_INDEX, 0)};
  }
  return std::nullopt;
}

std::shared_ptr<const FontFaceLookup> DefaultFontFaceLookup() {
  // Built on the first call and shared by all callers afterwards.
  static const auto lookup = std::make_shared<const FontconfigFaceLookup>();
  return lookup;
}
