// ElComboBox: a drop-down list without typing (see ElListControl.h).
#pragma once

#include "widgets/ElListControl.h"
