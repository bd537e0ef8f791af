// The decimal separator of the browser's language, which the calculations' text conversions
// use, as the desktop program takes the one of the regional settings.
export function decimalSeparator(locale = navigator.language) {
    const parts = new Intl.NumberFormat(locale).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value ?? '.';
}
