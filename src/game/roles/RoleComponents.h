#pragma once

// The role dialog's and the suit pages' view classes, known to templates by name.
void RegisterRoleComponents();
