#pragma once
// What a web export wrote: a dictionary with the keys "folder" (the folder's path, always),
// "xmlFileName", "swfFileName" (the player), "htmlFileName" and "backdropFileName" (each only
// when that file step ended well) and "success" (the data file, the player and the page were all
// written).
#include <QVariantMap>

using WebExportResult = QVariantMap;
