#pragma once

// The application's extensions, as a session keeps them (the rendering framework defines what an
// extension is and adds its own core extension after these).

#include <memory>
#include <vector>

class MivoExtension;
using MivoExtensionList = std::vector<std::shared_ptr<const MivoExtension>>;
