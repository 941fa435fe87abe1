// ElListBox: a list with single selection (see ElListControl.h).
#pragma once

#include "widgets/ElListControl.h"
