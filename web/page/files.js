// Files to take away and to bring: a download of text or a picture, a state
// file chosen on the disk or dropped on the page, and text for the clipboard.

// Hands `blob` to the browser as a download named `name`.
export function download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    // The browser has taken the file once the click is handled.
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

export function downloadText(name, text, type) {
    download(name, new Blob([text], { type }));
}

// Calls `open(name, text)` with each file the person picks or drops on the page.
export function whenChosen(input, dropTarget, open) {
    const take = async (file) => open(file.name, await file.text());
    input.addEventListener('change', () => {
        if (input.files.length > 0) take(input.files[0]);
        input.value = '';
    });
    dropTarget.addEventListener('dragover', (event) => {
        if (event.dataTransfer.types.includes('Files')) event.preventDefault();
    });
    dropTarget.addEventListener('drop', (event) => {
        if (event.dataTransfer.files.length === 0) return;
        event.preventDefault();
        take(event.dataTransfer.files[0]);
    });
}

// Whether the clipboard took `text`; where it is not allowed the page shows the text instead.
export async function copy(text) {
    try {
        await navigator.clipboard.writeText(text);
        return true;
    } catch {
        return false;
    }
}
