#pragma once
// The one application object of the benchmark binary, shared by every benchmark that needs
// widgets: made on first use, with the link pictures, and ended by the binary's main.

void EnsureBenchApp();
