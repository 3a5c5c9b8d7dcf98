#pragma once

// The delivery car, its rows, the warehouse and the first-run note, for the view templates.
void RegisterCarComponents();
