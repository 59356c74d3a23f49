#pragma once
// The folder chooser's test stand-in, installed while it exists: records what it was asked and
// answers from its script in order, cancelling when the script is used up.
#include "exchange/FolderChooser.h"

#include <deque>
#include <vector>

class ScriptedFolderChooser : public FolderChooserService {
 public:
  struct Request {
    QString Title;
    QString Prompt;
  };

  void WillChoose(const QString& folder) { mScript.emplace_back(folder); }
  void WillCancel() { mScript.emplace_back(); }
  const std::vector<Request>& Requests() const { return mRequests; }

  std::optional<QString> ChooseFolder(QWidget*, const QString& title,
                                      const QString& prompt) override {
    mRequests.push_back({title, prompt});
    if (mScript.empty()) return std::nullopt;
    const QString folder = mScript.front();
    mScript.pop_front();
    if (folder.isEmpty()) return std::nullopt;
    return folder;
  }

 private:
  std::deque<QString> mScript;
  std::vector<Request> mRequests;
  Seam::StandIn<FolderChooserService> mInstalled{*this};
};
