#pragma once

// The merge dialog and the trait comparison dialog, for the view templates.
void RegisterMergeComponents();
