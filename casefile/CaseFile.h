#pragma once
// A saved case: the case object the calculator reads, the inputs of its
// uncertainty sweep when one was run, and what the application needs to
// bring its screens back. The calculator runs such a file unchanged and the
// application opens a plain calculator case.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "casefile/CaseJson.h"
#include "casefile/Request.h"
#include "engine/CalcCase.h"
#include "installation/Uncertainty.h"

namespace deprimo::casefile {

// Saved cases are a few kilobytes; anything far larger is refused unread.
inline constexpr std::size_t kMaxCaseFileBytes = 1 << 20;

std::string caseFileText(const CalcCase& c, const std::optional<uncertainty::Input>& uncertaintyInput,
                         const SavedApplication& application);

struct CaseFile {
  CalcCase calc;  // members left out keep the values of a new case
  Request request;
};

// Reads and checks a saved case or a calculator case. Nothing is returned
// but the problem when there is one: too large, not a file, unreadable, or
// what the calculator's reader says about its members.
std::optional<InputIssue> readCaseFile(const std::filesystem::path& file, CaseFile& out);

// A saved case as a list of cases shows it.
struct SavedCaseEntry {
  std::filesystem::path file;
  std::string tag;
  int elementType = 0;
  std::string saved;  // as the file says, "" for a calculator case
};

// The case files of a folder (*.json, at most `maxFiles` read), sorted by TAG
// then file name; files that are no readable case are left out.
std::vector<SavedCaseEntry> listSavedCases(const std::filesystem::path& folder, std::size_t maxFiles = 1000);

// The uncertainty member that gives the calculator the same sweep inputs.
std::string uncertaintyMemberText(const uncertainty::Input& in);

}  // namespace deprimo::casefile
