#pragma once
// The addresses the web export names: the product page and the maker's home page that the
// page's branding links to, and where the JPEG writer the backdrop needs can be had.
#include <QString>

namespace Globals {

extern QString gWebProductPageAddress;
extern QString gMakerHomePageAddress;
extern QString gGraphicsExporterDownloadAddress;

}  // namespace Globals
