#pragma once

// The food dialog, its cells and the auto-collect dialog, for the view templates.
void RegisterFoodComponents();
