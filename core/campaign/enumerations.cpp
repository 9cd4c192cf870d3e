#include "campaign/enumerations.h"
