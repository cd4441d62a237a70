#include "ui/DirectionScreen.h"
