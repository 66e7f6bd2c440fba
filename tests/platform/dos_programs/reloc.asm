; An .EXE whose code finds its data segment through a relocated word, prints the text there and
; ends with return code 2Ah; its stack is a segment of its own.
        bits 16
header_paragraphs equ 2
        db "MZ"
        dw file_end % 512                   ; bytes in the last page
        dw (file_end + 511) / 512           ; pages
        dw 1                                ; relocations
        dw header_paragraphs
        dw 10h                              ; paragraphs needed beyond the image
        dw 0FFFFh                           ; paragraphs wanted
        dw stack_segment                    ; SS, relative to the load segment
        dw 100h                             ; SP
        dw 0                                ; checksum
        dw start - image                    ; IP
        dw 0                                ; CS
        dw relocations                      ; where the relocation table lies
        dw 0                                ; overlay
relocations:
        dw data_pointer - image, 0          ; the word's offset and segment in the image
        times header_paragraphs * 16 - ($ - $$) db 0
image:
start:  mov ax, [cs:data_pointer - image]
        mov ds, ax
        mov dx, text - data
        mov ah, 09h
        int 21h
        mov ax, ss                          ; the stack lies where the header put it
        mov bx, cs
        sub ax, bx
        cmp ax, stack_segment
        jne wrong
        mov ax, 4C2Ah
        int 21h
wrong:  mov ax, 4C01h
        int 21h
data_pointer: dw data_segment               ; the load segment is added here
        align 16
data_segment equ ($ - image) / 16
data:
text:   db "relocated$"
        align 16
stack_segment equ ($ - image) / 16
file_end equ $ - $$
