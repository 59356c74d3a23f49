#pragma once
// The spelling panel as the shell sees it: sheets keep it out of the way while the pointer is
// over them. The spelling subsystem implements it and installs it as a Seam::StandIn once its
// panel can be shown; until then there is no panel (Seam::Find gives nullptr), and asking about
// it answers "not visible".
#include "framework/Seam.h"

class SpellingPanel {
 public:
  virtual ~SpellingPanel() = default;
  // Whether the panel exists and is shown now.
  virtual bool Visible() = 0;
  virtual void Close() = 0;
  // Brings the panel to the front.
  virtual void Show() = 0;
};
