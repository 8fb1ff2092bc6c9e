#pragma once
// Registers the compiled-in resources once. A static library's resource data is only linked in
// when something refers to it, so every entry point of this library calls this first.

void InitZendrelResources();
