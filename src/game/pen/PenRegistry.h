#pragma once

// The pen, its slots, the unlock choice and the pet info, for the view templates.
void RegisterPenComponents();
