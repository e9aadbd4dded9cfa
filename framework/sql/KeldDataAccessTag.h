#pragma once

#include <QString>

// The tag the data access layer puts first in the message of every database error it raises. A
// server's own text follows it directly, as the error texts expect it, in front of the driver's
// "[Phys]" and the engine's "[Ora] ": "[KEP][Phys][Ora] ORA-00054: ...". A message of the layer's
// own follows it after a blank: "[KEP] The connection ...".
inline const QString DataAccessProductTag = QStringLiteral("[KEP]");
