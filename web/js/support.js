// Tells the user, in the page, when this browser lacks what the page needs: JavaScript
// modules, WebAssembly or the <dialog> element; what it should do is in the notice itself.
// Written for any browser, however old, and run first of the page's script.
(function () {
    var modules = 'noModule' in HTMLScriptElement.prototype;
    if (modules && typeof WebAssembly === 'object' && typeof HTMLDialogElement === 'function')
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
