#include "Currency.h"

#include "Errors.h"

#include <cfenv>
#include <cmath>

Currency Currency::fromDouble(double amount) {
    // The product is taken in extended precision so that a typed 2.00006 lands on 20000.6 and
    // not a hair below it.
    const long double scaled = static_cast<long double>(amount) * scale;
    constexpr long double limit = 9223372036854775807.0L;
    if (!(scaled > -limit - 1.0L && scaled < limit))
        throw TarnbyError(
            QStringLiteral("The amount %1 is too large for a money value").arg(amount, 0, 'g', 17));
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(scaled);
    std::fesetround(previous);
    return fromRaw(static_cast<qint64>(rounded));
}
