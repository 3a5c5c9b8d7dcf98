#pragma once

void RegisterSkinComponents();
