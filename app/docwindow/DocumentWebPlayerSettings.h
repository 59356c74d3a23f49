#pragma once
// The web player settings a document window keeps in its puzzle state: what the document file
// reads and writes of them, carried unchanged from open to save.
#include "docfile/DocumentFileWindow.h"
#include "model/WebPlayerSettings.h"

class DocumentWebPlayerSettings : public WebPlayerSettings {
 public:
  DocumentWebSettings mSettings;
};
