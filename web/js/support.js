// Tells the user, in the page, when this browser lacks what the page needs: WebAssembly, the
// <dialog> element, or the language of the page's script (ES2020), which the same browsers
// brought as String.prototype.replaceAll, which the script uses too. What it should do is in the
// notice itself. A classic script in ES5, written into the page before the page's own script:
// a browser too old to parse that one runs this one, and is told.
(function () {
    if (
        typeof WebAssembly === 'object' &&
        typeof HTMLDialogElement === 'function' &&
        typeof String.prototype.replaceAll === 'function'
    )
        return;
    var notice = document.getElementById('Notice');
    document.getElementById('Notice-unsupported').hidden = false;
    notice.hidden = false;
    // A press on the windows, which cannot work, brings the notice back with the focus.
    document.getElementById('Screen').addEventListener('click', function (event) {
        if (event.target.localName !== 'button') return;
        notice.scrollIntoView();
        notice.focus();
    });
})();
