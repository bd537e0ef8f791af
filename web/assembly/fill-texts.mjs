// Writes the windows' controls (web/design/markup.json, from the windows' tables of controls)
// into the page's HTML where it says "<!-- controls of ID -->", then their texts
// (web/design/texts.js): each control's text into the element of its id, a box's as its value,
// and the windows' titles, so that the first paint shows the windows whole, before any script
// has run. Fails when a window's controls have no place or a place no controls, a text has no
// element, or a caption, box, button or title no text.
// Usage: node web/assembly/fill-texts.mjs INPUT_HTML OUTPUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
// Read as a module whatever the nearest package.json says of .js files.
const source = readFileSync(new URL('../design/texts.js', import.meta.url), 'utf8');
const { default: design } = await import(`data:text/javascript,${encodeURIComponent(source)}`);

const texts = {
    ...design.mainWindow.texts,
    ...design.attackWindow.texts,
    'attackWindow-title': design.attackWindow.title,
    // The plan's window is titled as the button that opens it.
    'planWindow-title': design.mainWindow.texts.planButton,
    'Message-title': design.messages.title,
};
const markup = JSON.parse(readFileSync(new URL('../design/markup.json', import.meta.url), 'utf8'));
const unplaced = new Set(Object.keys(markup));
const placeless = [];
const escape = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
const unused = new Set(Object.keys(texts));

const html = readFileSync(input, 'utf8')
    // Each window's controls, at the indentation of their place.
    .replace(/^( *)<!-- controls of ([\w-]+) -->$/gm, (place, indent, id) => {
        if (!(id in markup)) {
            placeless.push(id);
            return place;
        }
        unplaced.delete(id);
        return markup[id]
            .split('\n')
            .map((line) => indent + line)
            .join('\n');
    })
    .replace(/<title>[^<]*<\/title>/, `<title>${escape(design.mainWindow.title)}</title>`)
    // A box: <input id="X" ...> gets value="...".
    .replace(/<input id="([^"]+)"/g, (tag, id) => {
        if (!(id in texts)) return tag;
        unused.delete(id);
        return `${tag} value="${escape(texts[id])}"`;
    })
    // Any other element with an id and nothing inside: <tag id="X" ...></tag>.
    .replace(/<(\w+) id="([^"]+)"([^>]*)><\/\1>/g, (element, tag, id, rest) => {
        if (!(id in texts)) return element;
        unused.delete(id);
        return `<${tag} id="${id}"${rest}>${escape(texts[id])}</${tag}>`;
    });
// The other way round: every caption, box, button and title has a text, so that a control
// renamed in the windows cannot leave its element empty.
const textless = [];
for (const [, tag, id, rest, content] of html.matchAll(
    /<(\w+) id="([^"]+)"([^>]*)>(?:([^<]*)<\/\1>)?/g,
)) {
    const classes = rest.match(/\bclass="([^"]*)"/)?.[1].split(' ') ?? [];
    if (!classes.some((name) => ['caption', 'box', 'button', 'title'].includes(name))) continue;
    if (tag === 'input' ? !/\bvalue="/.test(rest) : !content?.trim()) textless.push(id);
}
if (unplaced.size > 0)
    console.error(`${input}: no place for the controls of ${[...unplaced].join(', ')}`);
if (placeless.length > 0) console.error(`${input}: no controls for ${placeless.join(', ')}`);
if (unused.size > 0) console.error(`${input}: no empty element for ${[...unused].join(', ')}`);
if (textless.length > 0) console.error(`${input}: no text for ${textless.join(', ')}`);
if (unplaced.size > 0 || placeless.length > 0 || unused.size > 0 || textless.length > 0) {
    process.exit(1);
}
writeFileSync(output, html);
