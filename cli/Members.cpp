#include "cli/Members.h"

namespace deprimo::cli {

std::string membersReference() { return {}; }

}  // namespace deprimo::cli
