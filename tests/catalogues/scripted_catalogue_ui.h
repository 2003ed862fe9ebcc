// A CatalogueUi that plays back scripted answers and records what the readers asked. The Esc
// polls between stars are the shell's: a test scripts them with a RecordingShell.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/catalogue_ui.h"

namespace qv::testing {

class ScriptedCatalogueUi final : public CatalogueUi {
 public:
  struct Prompt {
    std::string name;
    int x, y;
  };
  struct ColumnError {
    std::string name;
    int column, x, y;
  };

  // Answers to the missing-file prompt, in order: true skips, false retries. When they run
  // out, the prompt skips. `onPrompt` runs before each answer (to "insert a disc").
  std::deque<bool> skipAnswers;
  std::function<void(int promptIndex)> onPrompt;

  struct DamagedFile {
    std::string name, reason;
    int x, y;
  };

  std::vector<Prompt> prompts;
  std::vector<ColumnError> columnErrors;
  std::vector<DamagedFile> damagedFiles;

  bool AskSkipMissingFile(const std::string& name, int x, int y) override {
    prompts.push_back({name, x, y});
    if (onPrompt) onPrompt(static_cast<int>(prompts.size()) - 1);
    if (skipAnswers.empty()) return true;
    const bool skip = skipAnswers.front();
    skipAnswers.pop_front();
    return skip;
  }
  void ReportColumnError(const std::string& name, int column, int x, int y) override {
    columnErrors.push_back({name, column, x, y});
  }
  void ReportDamagedFile(const std::string& name, const std::string& reason, int x, int y) override {
    damagedFiles.push_back({name, reason, x, y});
  }
};

}  // namespace qv::testing
