#pragma once

void RegisterRoleComponents();
