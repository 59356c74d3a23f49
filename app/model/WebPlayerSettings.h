#pragma once
// The web player settings of a document as the puzzle state holds them: the web export derives
// its settings class from this and is the only one that looks inside.
class WebPlayerSettings {
public:
  virtual ~WebPlayerSettings() = default;
};
