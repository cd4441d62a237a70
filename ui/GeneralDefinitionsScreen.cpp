#include "ui/GeneralDefinitionsScreen.h"
