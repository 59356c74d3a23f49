#pragma once
// The base of the web player settings a puzzle state holds; WLMLiveSettings is the document's.
class WebPlayerSettings {
public:
  virtual ~WebPlayerSettings() = default;
};
