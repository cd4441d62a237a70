#include "ui/NormalDpDialog.h"
