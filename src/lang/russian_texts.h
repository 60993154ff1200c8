// The Russian text table: every fixed English text of the game and its Russian text.
#pragma once

#include "lang/text_table.h"

// Builds the table: 62 entries in authoring order. The texts stand letter for letter as written.
TextTable russianTexts();
