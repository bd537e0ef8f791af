// The decimal separator of the browser's language, which the calculations' text conversions
// use, as the desktop program takes the one of the regional settings.
// A language the Intl API cannot name (a browser under the C locale reports "C") falls back to
// the default locale, and failing that to the dot.
export function decimalSeparator(locale = navigator.language) {
    for (const tried of [locale, undefined]) {
        try {
            const parts = new Intl.NumberFormat(tried).formatToParts(1.5);
            return parts.find((part) => part.type === 'decimal')?.value ?? '.';
        } catch {
            // RangeError for a malformed language tag: try the next.
        }
    }
    return '.';
}
