#include "app/pdf/FontFaceLookup.h"

#include <fontconfig/fontconfig.h>

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A family of the face equals the asked one; fontconfig lists several for some faces.
bool FaceHasFamily(FcPattern* face, const QString& family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (QString::fromUtf8(reinterpret_cast<const char*>(value))
            .compare(family, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

bool FaceHasStyles(FcPattern* face, bool bold, bool italic) {
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(face, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(face, FC_SLANT, 0, &slant);
  const bool faceBold = weight >= FC_WEIGHT_DEMIBOLD;
  const bool faceItalic = slant != FC_SLANT_ROMAN;
  return faceBold == bold && faceItalic == italic;
}

}  // namespace

std::optional<QString> FontconfigFaceLookup::FindPostScriptName(const QString& family, bool bold,
                                                                bool italic) const {
  if (family.isEmpty()) return std::nullopt;
  Pattern request(FcPatternCreate());
  const QByteArray familyBytes = family.toUtf8();
  FcPatternAddString(request.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(familyBytes.constData()));
  FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());

  FcResult result = FcResultNoMatch;
  Pattern face(FcFontMatch(nullptr, request.get(), &result));
  if (!face || result != FcResultMatch) return std::nullopt;
  if (!FaceHasFamily(face.get(), family) || !FaceHasStyles(face.get(), bold, italic)) {
    return std::nullopt;
  }
  FcChar8* postScriptName = nullptr;
  if (FcPatternGetString(face.get(), FC_POSTSCRIPT_NAME, 0, &postScriptName) != FcResultMatch) {
    return std::nullopt;
  }
  const QString name = QString::fromUtf8(reinterpret_cast<const char*>(postScriptName));
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::shared_ptr<const FontFaceLookup> DefaultFontFaceLookup() {
  static const auto lookup = std::make_shared<const FontconfigFaceLookup>();
  return lookup;
}
