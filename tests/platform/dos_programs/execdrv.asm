; Tries to start EGADISP.COM while it owns all memory (DOS refuses: F), shrinks itself to 4 KiB,
; starts it, prints what 4Dh reports (AH type, AL code) in hex, then calls driver service 30 and
; prints the adapter letter it writes.
        org 100h
        mov sp, 0FFEh
        call run_driver
        jnc .shrink
        cmp ax, 8                       ; not enough memory
        jne .shrink
        mov dl, 'F'
        call put_char
.shrink:
        mov ah, 4Ah
        mov bx, 100h                    ; 4 KiB: the PSP, this code and its stack
        int 21h
        call run_driver
        jc failed
        mov ah, 4Dh
        int 21h
        call put_hex_word
        mov si, 30                      ; read adapter letter
        mov di, letter
        int 06h
        mov dl, [letter]
        call put_char
        mov ax, 4C00h
        int 21h
failed: mov ax, 4C01h
        int 21h

run_driver:
        mov [parameters + 4], cs
        mov ax, 4B00h
        mov dx, driver
        mov bx, parameters
        int 21h
        ret

put_hex_word:                           ; AX as four hex digits
        mov cx, 4
.digit: rol ax, 4
        push ax
        and al, 0Fh
        add al, '0'
        cmp al, '9'
        jbe .put
        add al, 'A' - '9' - 1
.put:   mov dl, al
        call put_char
        pop ax
        loop .digit
        ret

put_char:
        push ax
        mov ah, 02h
        int 21h
        pop ax
        ret

driver:     db "EGADISP.COM", 0
tail:       db 0, 0Dh
parameters: dw 0, tail, 0, 0, 0, 0, 0
letter:     db '?'
