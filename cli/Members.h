#pragma once

#include <string>

namespace deprimo::cli {

// The reference printed by --members: every input member of a case with its
// unit, range, default and meaning, then the codes its coded members take.
std::string membersReference();

}  // namespace deprimo::cli
