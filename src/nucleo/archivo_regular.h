// Opening a stored file for reading only when it is a regular file. Opened without blocking and
// checked before the first read, so that a FIFO or a device planted under the file's name can neither
// stall the reader nor feed it without end.
#pragma once

#include <string>

namespace quorvia {

struct AperturaRegular {
    int fd = -1;              // open, close-on-exec and blocking again; -1 on failure
    int error = 0;            // errno of the failure, when the file could not be opened
    bool no_regular = false;  // the name holds something other than a regular file
    std::string texto_error() const;
};

AperturaRegular abrir_archivo_regular(const std::string& ruta);

}  // namespace quorvia
